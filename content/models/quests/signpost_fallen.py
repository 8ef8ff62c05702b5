"""The signpost lying in the grass, its arrows scattered."""

import signpost_props

signpost_props.fallen()
