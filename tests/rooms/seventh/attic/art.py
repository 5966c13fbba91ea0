#!/usr/bin/env python3
"""Draws the attic's card (CARD, read by gen_art_shell.py)."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "assets"))
import artkit as ak  # noqa: E402


def card_art(c, cx, cy):
    ak.circle(c, cx, cy, 60)
    ak.paint_path(c, ak.WOOD, ak.outline_of(ak.WOOD), 3)


CARD = {"name": "ATTIC", "color": ak.WOOD, "art": card_art}

if __name__ == "__main__":
    print("attic/art.py: draws only its card")
