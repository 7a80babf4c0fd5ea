bdd camera = set2bag( bdd_ithvar(1)) ; //  takes pictures
bdd player = set2bag( bdd_ithvar(2)) ; //  plays music
bdd gps = set2bag( bdd_ithvar(3)) ; //  finds the position
bdd basic_screen = set2bag( bdd_ithvar(4)) ; //  a screen
bdd empty = set2bag( bdd_ithvar(5)) ; // 
