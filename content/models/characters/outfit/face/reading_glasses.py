"""Round reading glasses with thin brown frames, for the writing."""

import sys

import wardrobe

wardrobe.skinned_item(sys.argv[1], {"FaceWear": wardrobe.glasses("#6E3C1F", lenses=None)})
