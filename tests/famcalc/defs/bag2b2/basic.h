bdd gps = set2bag( bdd_ithvar(1)) ; //  the gps
bdd camera = set2bag( bdd_ithvar(2)) ; //  the camera
