"""The signpost with bright new arrows, BRIDGE on top."""

import signpost_props

signpost_props.standing(painted=True)
