"""What the interface pictures share among themselves."""
