"""What flashes by: the blast, its countdown and breaking glass."""
