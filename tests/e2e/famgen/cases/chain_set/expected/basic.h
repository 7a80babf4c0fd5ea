bdd camera = bdd_ithvar(1) ; //  takes pictures
bdd player = bdd_ithvar(2) ; //  plays music
bdd gps = bdd_ithvar(3) ; //  finds the position
bdd basic_screen = bdd_ithvar(4) ; //  a screen
bdd empty = bdd_ithvar(5) ; // 
