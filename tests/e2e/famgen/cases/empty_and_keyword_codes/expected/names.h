/* Maps variable numbers 1 to 3 to names; index 0 holds "1". */
names[1]="camera";
names[2]="gps";
names[3]="player";
names[0]="1";
