"""The three cannons and the bomb's pedestal. At rest a barrel points up and to the right at 45 degrees."""
