"""The fairground slot machine of the daily prize."""
