"""The clothes he arrives in: the teal travelling coat with brass buttons, the red scarf, grey-brown trousers."""

import sys

import wardrobe

wardrobe.skinned_item(sys.argv[1], {"ClothesBody": wardrobe.casual(),
                                    "Sleeves": wardrobe.sleeves(wardrobe.PALETTE["coat"])})
