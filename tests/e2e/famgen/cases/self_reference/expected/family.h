/* Builds the family CAMERA with the single bdd camera in it. */
FAMILY CAMERA;
CAMERA.insert(camera);
