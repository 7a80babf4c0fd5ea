bdd camera = bdd_ithvar(1) ; //  c
bdd player = bdd_ithvar(2) ; //  p
