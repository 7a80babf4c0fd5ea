const int occ_bitsize = 3; // The number of bits to encod occurances
int model = 0; // 0 for set, 1 for bag, others implemented later.
int number_of_vars = 3 + 2; // the needed number of bdd variables
const int occ_bitsize = 3; // The number of bits to encod occurances
int model = 0; // 0 for set, 1 for bag, others implemented later.
int number_of_vars = 3 + 2; // the needed number of bdd variables
