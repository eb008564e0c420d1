"""What stands, hangs and lurks in the levels of all three modes."""
