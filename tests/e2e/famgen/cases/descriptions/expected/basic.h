bdd x = bdd_ithvar(1) ; // 
bdd y = bdd_ithvar(2) ; //  a b = 1;
bdd z = bdd_ithvar(3) ; //  C:\dir\.
bdd w = bdd_ithvar(4) ; //  crlf
