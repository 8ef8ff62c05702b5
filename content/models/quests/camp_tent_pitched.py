"""The tent, pitched and a little lopsided."""

import camp_props

camp_props.tent_pitched()
