// Defines one global integer, set to zero, and nothing else.
int qm_placeholder_support = 0;
