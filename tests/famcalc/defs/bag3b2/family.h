/* Creates three families, each holding the one bdd it is named after. */
FAMILY GPS;
GPS.insert(gps);
FAMILY CAMERA;
CAMERA.insert(camera);
FAMILY PLAYER;
PLAYER.insert(player);
