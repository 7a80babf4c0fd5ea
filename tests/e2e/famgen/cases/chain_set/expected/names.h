/* Names indices 1 to 5 after the features; index 0 holds "1". */
names[1]="camera";
names[2]="player";
names[3]="gps";
names[4]="basic_screen";
names[5]="empty";
names[0]="1";
