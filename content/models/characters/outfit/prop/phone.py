"""His phone, in a coral case, held in the right hand: the screen faces out of his palm, the top runs along his
fingers. He holds it up for photos and to his ear for calls."""

import sys

import wardrobe

wardrobe.socket_item(sys.argv[1], "Prop", wardrobe.phone(), hand=wardrobe.gripping_hands())
