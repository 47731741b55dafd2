// Replaced by the stub table.
