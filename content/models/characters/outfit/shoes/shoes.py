"""The low, rounded brown boots he arrives in."""

import sys

import wardrobe

wardrobe.skinned_item(sys.argv[1], {"Shoes": wardrobe.shoes()})
