// The game library needs one source until the scenes exist.
