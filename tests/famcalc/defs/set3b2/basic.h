bdd gps = bdd_ithvar(1) ; //  the gps
bdd camera = bdd_ithvar(2) ; //  the camera
bdd player = bdd_ithvar(3) ; //  the player
