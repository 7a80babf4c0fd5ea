/* The only feature has index 1; index 0 holds "1". */
names[1]="gps";
names[0]="1";
