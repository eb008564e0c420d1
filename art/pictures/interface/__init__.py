"""Buttons, panels, level selection, the tutorial, and the sharing and promotion pages."""
