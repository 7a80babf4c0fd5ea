bdd camera = bdd_ithvar(1) ; //  takes pictures
bdd player = bdd_ithvar(2) ; //  plays music
bdd camera = bdd_ithvar(1) ; //  takes pictures
bdd player = bdd_ithvar(2) ; //  plays music
