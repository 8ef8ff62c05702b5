"""The same ring of stones with a cheerful fire."""

import camp_props

camp_props.firepit(lit=True)
