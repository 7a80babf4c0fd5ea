/* Feature names that resemble functions are plain strings here; index 0 holds "1". */
names[1]="bdd_done";
names[2]="famcalc_detail";
names[3]="releaseHandles";
names[0]="1";
