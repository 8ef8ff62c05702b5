"""A heap of river driftwood, for the desk."""

import camp_props

camp_props.driftwood_pile()
