"""What every picture shares: the palette, SVG building blocks, lettering and the catalogue."""
