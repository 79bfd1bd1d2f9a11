// Defines a single global integer, initialised to zero, and no behaviour.
int qm_placeholder_core = 0;
