"""Orrin's backpack, dropped on the ground where he means to camp."""

import camp_props

camp_props.backpack()
