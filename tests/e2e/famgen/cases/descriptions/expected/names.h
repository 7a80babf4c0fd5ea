/* Names follow the variable numbers 1 to 4; index 0 holds "1". */
names[1]="x";
names[2]="y";
names[3]="z";
names[4]="w";
names[0]="1";
