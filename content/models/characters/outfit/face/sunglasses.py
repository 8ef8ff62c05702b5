"""Sunglasses: dark lenses in red frames."""

import sys

import wardrobe

wardrobe.skinned_item(sys.argv[1], {"FaceWear": wardrobe.glasses("#C33B2D", lenses="#2B3442")})
