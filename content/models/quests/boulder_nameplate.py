"""A little wooden sign before Gerald: GERALD."""

import boulder_props

boulder_props.nameplate()
