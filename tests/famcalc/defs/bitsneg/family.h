/* Declares one family and inserts the bdd gps into it. */
FAMILY GPS;
GPS.insert(gps);
