"""The signpost standing again, its arrows faded and blank."""

import signpost_props

signpost_props.standing(painted=False)
