/* Three features fill indices 1 to 3, and index 0 holds "1". */
names[1]="gps";
names[2]="camera";
names[3]="player";
names[0]="1";
