// Defines one mutable global with external linkage, so a second definition of this name elsewhere
// in the program breaks linking.
int qm_placeholder_serial = 0;
