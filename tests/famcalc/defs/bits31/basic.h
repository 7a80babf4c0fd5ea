bdd gps = set2bag( bdd_ithvar(1)) ; //  the gps
