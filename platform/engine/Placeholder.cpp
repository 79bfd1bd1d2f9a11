// Defines one global integer, set to zero, and no behaviour.
int qm_placeholder_engine = 0;
