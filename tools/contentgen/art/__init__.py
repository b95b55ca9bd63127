"""Helpers that several generators draw with, one module per kind: physics bodies placed by size
(`bodies`), the sniper levels' HUD pieces (`sniper_hud`), and panels with text and buttons
(`panels`)."""
