/* Without any feature, only the entry "1" at index 0 remains. */
names[0]="1";
