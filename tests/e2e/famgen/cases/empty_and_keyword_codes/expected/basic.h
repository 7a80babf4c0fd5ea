bdd camera = bdd_ithvar(1) ; //  c
bdd gps = bdd_ithvar(2) ; //  g
bdd player = bdd_ithvar(3) ; //  p
