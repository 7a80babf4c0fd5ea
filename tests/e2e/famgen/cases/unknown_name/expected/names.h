/* Indices 1 and 2 carry the feature names, index 0 "1". */
names[1]="camera";
names[2]="player";
names[0]="1";
