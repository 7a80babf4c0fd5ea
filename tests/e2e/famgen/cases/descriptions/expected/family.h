/* Gives each of the four bdds a family of its own. */
FAMILY X;
X.insert(x);
FAMILY Y;
Y.insert(y);
FAMILY Z;
Z.insert(z);
FAMILY W;
W.insert(w);
