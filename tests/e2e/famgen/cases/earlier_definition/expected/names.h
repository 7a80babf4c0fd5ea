/* One feature takes index 1, while index 0 holds "1". */
names[1]="camera";
names[0]="1";
