// SAVE against the fake device on a virtual clock.
