/* Names match the variable numbers of the bdds; index 0 holds "1". */
names[1]="gps";
names[2]="camera";
names[0]="1";
