bdd bdd_done = bdd_ithvar(1) ; //  named like the shut-down call
bdd famcalc_detail = bdd_ithvar(2) ; //  named like the helpers' namespace
bdd releaseHandles = bdd_ithvar(3) ; //  named like a helper
