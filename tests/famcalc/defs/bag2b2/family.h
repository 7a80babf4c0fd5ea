/* Wraps gps and camera each in a family named in capitals. */
FAMILY GPS;
GPS.insert(gps);
FAMILY CAMERA;
CAMERA.insert(camera);
