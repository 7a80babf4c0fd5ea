bdd camera = bdd_ithvar(1) ; //  c
