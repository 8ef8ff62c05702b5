"""The tent, still rolled up with its poles."""

import camp_props

camp_props.tent_bundle()
