"""The ring of stones with cold sticks in it."""

import camp_props

camp_props.firepit(lit=False)
