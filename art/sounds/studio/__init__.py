"""What every sound shares: signal tools, instruments, the voice, mastering and the catalogue."""
