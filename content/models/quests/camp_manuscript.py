"""The finished article, a tall stack of pages on the desk under a stone."""

import camp_props

camp_props.manuscript()
