"""New ropes strung across the river, no planks yet."""

import bridge_props

bridge_props.ropes_strung()
