// LOAD and SAVE end to end.
